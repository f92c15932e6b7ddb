# The two everyday commands, `make run` and `make test`, plus `make bench`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
FISTFALL := $(BUILD_DIR)/app/fistfall
SANITIZED_DIR ?= build-sanitized
FUZZ_RUNS ?= 3000

.PHONY: run test bench build deps configure validate format debug test-sanitized clean screenshots
.PHONY: web serve-web test-web bench-web

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the game in a window; without a display it says so and runs the headless demo.
run: build
	@scripts/run-game $(FISTFALL) $(ARGS)

# Builds everything and runs every unit, scenario and render test (render tests under xvfb-run).
test: build
	@scripts/run-tests $(BUILD_DIR) $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

# Draws the menu and a level of each world into docs/images/ (under xvfb-run without a display).
screenshots: build
	@scripts/screenshots $(BUILD_DIR) docs/images

validate: build
	@$(FISTFALL) --validate

# An address- and undefined-behaviour-sanitized build in build-debug/.
debug: deps
	@cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFISTFALL_SANITIZE=ON >/dev/null
	@cmake --build build-debug -j $(JOBS)

# The whole test suite built by clang with AddressSanitizer and UBSan in $(SANITIZED_DIR)/ (any report
# fails the run), then the content and preferences fuzzers for $(FUZZ_RUNS) inputs each.
test-sanitized:
	@scripts/install-deps --sanitized
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZED_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DFISTFALL_SANITIZE=ON -DFISTFALL_FUZZ=ON >/dev/null
	@cmake --build $(SANITIZED_DIR) -j $(JOBS)
	@scripts/run-sanitized-tests $(SANITIZED_DIR) $(JOBS) $(FUZZ_RUNS)

# The browser build (WebAssembly, WebGL 2) in $(WEB_DIR)/, with Debian's emscripten; Bullet is built
# for it once from Debian's source package into $(WEB_DIR)/deps.
WEB_DIR ?= build-web
WEB_JOBS ?= 6
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

web:
	@scripts/build-web $(WEB_DIR) $(WEB_JOBS)

# Serves the browser build and prints its address; WEB_HOST=0.0.0.0 lets a phone on the same network in.
serve-web: web
	@node scripts/web-server.mjs $(WEB_DIR) --host $(WEB_HOST) --port $(WEB_PORT)

# Plays the browser build in headless Chromium as a touch-screen phone (tests/web).
test-web: web
	@scripts/run-web-tests $(WEB_DIR)

# The browser build's download size and time to the main menu.
bench-web: web
	@scripts/run-web-tests $(WEB_DIR) --bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) build-debug $(SANITIZED_DIR)
