// Base of every port: an interface the core holds by reference, never
// copied, deleted through the interface.
#pragma once

namespace lingxi {

class Port {
public:
    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    virtual ~Port() = default;
};

}  // namespace lingxi
