# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, and the ones around them.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Extra ctest options, such as CTEST_FLAGS="-R Serial" or "--repeat until-pass:2".
CTEST_FLAGS ?=

.PHONY: all deps configure build run test test-deps format-check clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the window: JapHugm.ini, all it reads beside itself, is copied there when configuring.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvoran-update-tool
	$(BUILD_DIR)/src/gui/kelvoran-update-tool

# The test-only packages come before configuring, which looks for some of them.
test-deps:
	@scripts/install-deps.sh test

# The windows cases, there once make test-windows has named the Windows build, need its Wine
# server: they run from make test-windows alone.
test: test-deps build
	cd $(BUILD_DIR) && ctest -j $(JOBS) -LE '^windows$$' --output-on-failure $(CTEST_FLAGS)

# Every C++ source formatted as .clang-format says, checked without changing a file; any
# difference fails. The formatting is clang-format 14's, the one Debian 12 ships.
CLANG_FORMAT ?= clang-format-14
format-check: test-deps
	find src sim tests bench -name '*.cpp' -o -name '*.h' | sort | \
		xargs $(CLANG_FORMAT) --dry-run --Werror

# The window against a simulated device: make demo [FAMILY=esc|zoke|orniii]
FAMILY ?= esc
.PHONY: demo
demo: build
	sim/demo.sh $(BUILD_DIR) $(FAMILY)

# The README's pictures in docs/images, taken afresh from the real window (offscreen).
.PHONY: screenshots
screenshots: configure
	cmake --build $(BUILD_DIR) --target screenshots

# The Windows x64 programs, cross-built with MinGW-w64 into their own folder.
WINDOWS_BUILD_DIR ?= build-windows
.PHONY: windows test-windows windows-dist
windows:
	@scripts/install-deps.sh windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# The zip and the installer for Windows users, left in the Windows build folder.
windows-dist: windows
	cmake --build $(WINDOWS_BUILD_DIR) --target windows-dist

# The Windows build's tests under Wine, in a Wine prefix of the build folder's own; then the cases
# of the Linux build that run the Windows programs against the simulator or on an X server.
test-windows: windows test-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) \
		-DKELVORAN_WINDOWS_BUILD_DIR=$(abspath $(WINDOWS_BUILD_DIR))
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/with-wine.sh $(WINDOWS_BUILD_DIR)/wineprefix sh -c '\
		cd $(WINDOWS_BUILD_DIR) && ctest -j $(JOBS) --output-on-failure $(CTEST_FLAGS) && \
		cd $(abspath $(BUILD_DIR)) && ctest -j $(JOBS) -L windows --output-on-failure $(CTEST_FLAGS)'

# The README's pictures of the Windows window (docs/images/windows-*.png), taken afresh under
# Wine by the window's cases as they drive it against simulated devices.
.PHONY: screenshots-windows
screenshots-windows: windows test-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) \
		-DKELVORAN_WINDOWS_BUILD_DIR=$(abspath $(WINDOWS_BUILD_DIR))
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && KELVORAN_WINDOWS_SCREENSHOT_DIR=$(CURDIR)/docs/images \
		ctest -j $(JOBS) -R '^WineWindow\.' --output-on-failure $(CTEST_FLAGS)

# The Debian package, left in the build folder.
.PHONY: package
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
SANITIZE_BUILD_DIR ?= build-sanitize
SANITIZE_ENV := \
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-suppressions.txt
.PHONY: test-sanitize
test-sanitize: deps
	@scripts/install-deps.sh test
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DKELVORAN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && $(SANITIZE_ENV) ctest -j $(JOBS) --output-on-failure $(CTEST_FLAGS)

# Every fuzz target for FUZZ_SECONDS each (clang's libFuzzer, installed here when missing).
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DKELVORAN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target kelvoran_fuzzers
	tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(JOBS)

# The serial, link and update suites under valgrind's memcheck.
.PHONY: test-valgrind
test-valgrind: build
	@scripts/install-deps.sh valgrind
	JOBS=$(JOBS) scripts/valgrind-suites.sh $(BUILD_DIR)

# The programs on the kernel's own USB serial drivers: the simulated devices as USB gadgets in
# one QEMU guest (Debian's kernel, fetched once into the build folder). About three minutes.
.PHONY: test-usb
test-usb: build
	@scripts/install-deps.sh usb
	ctest --test-dir $(BUILD_DIR)/usb-rig --output-on-failure $(CTEST_FLAGS)

# The benchmarks in a folder of their own: one table, a non-zero exit when a goal is missed.
# About four minutes; not part of make test. BENCH_ARGS="--wire-runs 1 --host-runs 2" is quicker.
BENCH_BUILD_DIR ?= build-bench
BENCH_BUILD_TYPE ?= RelWithDebInfo
BENCH_ARGS ?=
.PHONY: bench
bench: deps
	cmake -S . -B $(BENCH_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BENCH_BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target bench-programs
	$(BENCH_BUILD_DIR)/bench/kelvoran-bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD_DIR)
