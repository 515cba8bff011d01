# The two commands of the README: `make run` and `make test`. Every target installs what is missing first.
PRESET ?= release
BUILD  := build/$(PRESET)
DEPS   := third_party/.deps-installed
JOBS   ?= $(shell nproc)
# tests mostly wait: CTest runs eight per core, sharing out the cores themselves to the tests that
# compute (test-cores.json, cmake/EkycTesting.cmake)
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 8 )))
CTEST     := ctest --output-on-failure --no-tests=error
# after a failed test run: each failed test's last lines, together at the end of the log
SUMMARY := $(CURDIR)/scripts/failed-tests-summary.py

.PHONY: run test demo bench build configure deps clean fuzz asan-test tsan-test ci size-report docs-screens reliability soak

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
	cd $(BUILD) && $(CTEST) -j $(TEST_JOBS) --resource-spec-file test-cores.json || { python3 $(SUMMARY) .; exit 1; }

# The demo host in a window, against the local sandbox.
demo: build
	bash scripts/run-journey.sh $(BUILD) --window

bench: build
	bash scripts/run-bench.sh $(BUILD)

# Pictures of every screen for the docs (docs/screens.md), taken by the scripted customers.
docs-screens: build
	bash scripts/docs-screens.sh $(BUILD)

# The fault matrix on the real screens, written to docs/reliability.md (RELIABILITY_JOBS side by side).
RELIABILITY_JOBS ?= 2
reliability: build
	bash scripts/reliability.sh $(BUILD) --jobs $(RELIABILITY_JOBS)

# The face-video screen for MINUTES (default 10) on the simulated camera, recording again and again:
# resident memory, threads and open files each minute (not part of `make test`).
MINUTES ?= 10
soak: build
	bash bench/soak/soak.sh $(BUILD) $(MINUTES)

# What the module adds to an app beyond Qt, per part (goal under 15 MB); also in $(BUILD)/size-report.md.
size-report: build
	python3 scripts/size-report.py $(BUILD) --out $(BUILD)/size-report.md

# Each fuzz target under libFuzzer for FUZZ_SECONDS (default 60); findings go to build/fuzz/findings.
FUZZ_SECONDS ?= 60
FUZZ_DEPS    := third_party/.fuzz-deps-installed
$(FUZZ_DEPS): scripts/install-deps.sh
	bash scripts/install-deps.sh --fuzz

fuzz: $(DEPS) $(FUZZ_DEPS)
	bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

# The tests that run without the QML renderer under the address and undefined-behaviour sanitizers:
# only those are built. One test per core: under the sanitizers their waits are no longer idle.
asan-test: $(DEPS) CMakeLists.txt CMakePresets.json
	cmake --preset asan >/dev/null
	cmake --build build/asan --target address_sanitizer_tests -j $(JOBS)
	cd build/asan && $(CTEST) -j $(JOBS) -R "$$(cat address_sanitizer_tests.regex)" || { python3 $(SUMMARY) .; exit 1; }

# The threaded parts (analysis pipeline, camera) under the thread sanitizer: only their tests are built.
tsan-test: $(DEPS) CMakeLists.txt CMakePresets.json
	cmake --preset tsan >/dev/null
	cmake --build build/tsan --target thread_sanitizer_tests -j $(JOBS)
	cd build/tsan && $(CTEST) -j $(JOBS) -R "$$(cat thread_sanitizer_tests.regex)" || { python3 $(SUMMARY) .; exit 1; }

# What CI runs on a clean clone (.ci/run): the tests, the tests without QML under the address and
# undefined-behaviour sanitizers, then the threaded parts under the thread sanitizer.
ci:
	bash .ci/run

clean:
	rm -rf build
