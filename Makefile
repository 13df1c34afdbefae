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

clean:
	rm -rf $(BUILD_DIR)
