# The two commands of the README, and the steps they share.
#   make check   build everything and run every test (own wine prefix and display;
#                the tests of several monitors on a display of two)
#   make run     run the dock (on $DISPLAY, or on a virtual display with a screenshot)
#   make bench   build and run the benchmarks
#   make zip     pack tarnwick.exe and a read-me for Windows users
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: check run demo bench zip build deps clean

deps:
	@tools/install-deps.sh

build: deps
	@test -f $(BUILD)/Makefile || cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) --parallel $(JOBS) -- --no-print-directory

check: build
	@tools/wine-session.sh $(BUILD) --own-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE monitors
	@TARNWICK_MONITORS=2 tools/wine-session.sh $(BUILD) --own-display ctest --test-dir $(BUILD) --output-on-failure -L monitors

run: build
	@tools/run-dock.sh $(BUILD)

demo: build
	@TARNWICK_CONFIG=examples/Tarnwk16.ini tools/run-dock.sh $(BUILD)

bench: build
	@tools/wine-session.sh $(BUILD) --own-display tools/run-benchmarks.sh $(BUILD)

zip: build
	@python3 tools/make-zip.py $(BUILD)

clean:
	rm -rf $(BUILD)
