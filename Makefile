# The two commands of the README, and the ones around them.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/gui/kelvoran-update-tool

test: build
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure

# The window against a simulated device: make demo [FAMILY=esc|zoke|orniii]
FAMILY ?= esc
.PHONY: demo
demo: build
	sim/demo.sh $(BUILD_DIR) $(FAMILY)

# The Debian package, left in the build folder.
.PHONY: package
package: build
	cd $(BUILD_DIR) && cpack -G DEB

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
