// Prints a table case by the field that tells it from the others (its name,
// what it shows, its step line, ...), so that gtest's report of a failing
// case names it instead of dumping its bytes. A test file brings it in with
// `using testing_cases::PrintTo;` in the namespace that holds its cases,
// where gtest's argument-dependent lookup finds it.
#pragma once

#include <ostream>

namespace lingxi::testing_cases {

template <typename Case>
concept Labelled = requires(const Case& c, std::ostream& os) {
    os << c.name;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.what;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.line;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.keyword;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.header;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.text;
}
|| requires(const Case& c, std::ostream& os) {
    os << c.title;
};

template <Labelled Case>
void PrintTo(const Case& c, std::ostream* os) {
    if constexpr (requires { *os << c.name; }) {
        *os << c.name;
    } else if constexpr (requires { *os << c.what; }) {
        *os << c.what;
    } else if constexpr (requires { *os << c.line; }) {
        *os << c.line;
    } else if constexpr (requires { *os << c.keyword; }) {
        *os << c.keyword;
    } else if constexpr (requires { *os << c.header; }) {
        *os << c.header;
    } else if constexpr (requires { *os << c.text; }) {
        *os << c.text;
    } else {
        *os << c.title;
    }
}

}  // namespace lingxi::testing_cases
