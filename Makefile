# The two commands of the README, and the benchmarks. Each first runs the
# idempotent setup, which installs with apt-get whatever is missing.
.PHONY: layers setup native tsan windows unit e2e e2e-suite other-checks release release-check fuzz-build fuzz fuzz-check lint test run bench format clean

JOBS ?= $(shell nproc)

setup:
	@tools/setup.sh

native: setup
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

windows: setup
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

unit: native
	ctest --preset native -j $(JOBS)

# The tests in which the check worker, the runner and the application work
# on more than one thread, under ThreadSanitizer: any data race fails them.
tsan: setup
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j $(JOBS)

e2e: windows
	tests/e2e/run_all.sh build/windows

release: windows
	tools/release.sh build/windows

# The release zip's contents and the exe's version and icon resources.
release-check: release
	python3 -m unittest discover -s tests/release -v

# The fuzzers: `make fuzz` runs each for FUZZ_SECONDS; the tests run each
# over its corpus and a few seconds more.
FUZZ_SECONDS ?= 60
fuzz-build: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	tools/fuzz.sh $(FUZZ_SECONDS)

fuzz-check: fuzz-build
	tools/fuzz.sh 5

# clang-tidy on the core (.clang-tidy says which checks and why).
lint: native
	run-clang-tidy -quiet -p build/native -j $(JOBS) $$(git ls-files 'src/*.cpp' | grep -v '^src/win32/') >build/lint.log 2>&1 || { grep -E ': (warning|error):' build/lint.log; exit 1; }
	@echo "lint: clean"

# Each folder of src/ includes only those drawn below it on the
# architecture page.
layers: setup
	python3 tools/check-layers.py

# The layers first, then the program that the end-to-end suite needs; then
# the suite beside the native build and the other checks. The suite's workers
# mostly wait on Wine's windows while the builds and checks keep both cores
# busy, so together they take little longer than the checks alone. Each
# side's output comes out whole when it ends.
test: layers
	$(MAKE) -j 1 windows
	$(MAKE) -j 2 --output-sync=recurse e2e-suite other-checks

e2e-suite:
	tests/e2e/run_all.sh build/windows

other-checks:
	$(MAKE) -j 1 unit tsan lint release-check fuzz-check

run: windows
	tools/run.sh build/windows/lingxi.exe

bench:
	@tools/setup.sh bench
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	build/bench/lingxi_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
