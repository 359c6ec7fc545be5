# The two commands of the README, and the steps they share.
#   make check   build everything and run every test (own wine prefix and display;
#                the tests of several monitors on a display of two, those of
#                screen density at 192 dpi)
#   make run     build the program alone and run the dock (on $DISPLAY, or on a
#                virtual display with a screenshot)
#   make bench   build and run the benchmarks
#   make zip     pack tarnwick.exe, its read-me and icon for Windows users
#   make fuzz    run every fuzz target of the portable readers FUZZ_SECONDS long
#                (./tarnwick fuzz SECONDS [FILE...] adds files to every corpus)
BUILD ?= build
# The end-to-end tests mostly wait for wine and X: on a machine of two or three
# processors four at a time still finish sooner without starving their input.
JOBS ?= $(shell n=$$(nproc); [ $$n -lt 4 ] && n=4; echo $$n)
# ./tarnwick has installed what is missing already when it sets this.
DEPS_DONE ?=

# The portable readers built natively with clang: unit tests and fuzz targets.
NATIVE = $(BUILD)/native
# How long each fuzz target runs in the check (side by side), and in make fuzz.
CHECK_FUZZ_SECONDS ?= 3
FUZZ_SECONDS ?= 300

.PHONY: check run demo bench zip build program configure deps clean native fuzz

deps:
	@[ -n "$(DEPS_DONE)" ] || tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/Makefile || cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) --parallel $(JOBS) -- --no-print-directory

# The program and the two small helpers the wine session uses; quiet unless it fails.
program: configure
	@cmake --build $(BUILD) --parallel $(JOBS) --target tarnwick keepalive winctl -- --no-print-directory >$(BUILD)/build.log 2>&1 \
		|| { cat $(BUILD)/build.log; exit 1; }

native: deps
	@test -f $(NATIVE)/Makefile || CC=clang CXX=clang++ cmake -S tests/native -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) --parallel $(JOBS) -- --no-print-directory >$(NATIVE)/build.log 2>&1 \
		|| { cat $(NATIVE)/build.log; exit 1; }

fuzz: native
	@tools/fuzz.sh $(NATIVE) $(FUZZ_SECONDS)

check: build native
	@tools/check.sh $(BUILD) $(NATIVE) $(JOBS) $(CHECK_FUZZ_SECONDS)

run: program
	@tools/run-dock.sh $(BUILD)

demo: program
	@TARNWICK_CONFIG=examples/Tarnwk16.ini tools/run-dock.sh $(BUILD)

bench: build
	@cmake --build $(BUILD) --parallel $(JOBS) --target benchmarks -- --no-print-directory
	@tools/wine-session.sh $(BUILD) --own-display tools/run-benchmarks.sh $(BUILD)

zip: program
	@cd $(BUILD) && cpack -G ZIP -C Release >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p' $(BUILD)/cpack.log

clean:
	rm -rf $(BUILD)
