# The two commands of the README: `make run` and `make test`. Every target installs what is missing first.
PRESET ?= release
BUILD  := build/$(PRESET)
DEPS   := third_party/.deps-installed
JOBS   ?= $(shell nproc)

.PHONY: run test demo bench build configure deps clean

deps: $(DEPS)
$(DEPS): scripts/install-deps.sh
	bash scripts/install-deps.sh

$(BUILD)/build.ninja: $(DEPS) CMakeLists.txt CMakePresets.json
	cmake --preset $(PRESET)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The headless scripted customer opens an account against the local sandbox.
run: build
	bash scripts/run-journey.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The demo host in a window, against the local sandbox.
demo: build
	bash scripts/run-journey.sh $(BUILD) --window

bench: build
	bash scripts/run-bench.sh $(BUILD)

clean:
	rm -rf build
