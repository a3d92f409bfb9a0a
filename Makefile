# A thin front for the CMake presets. Every command installs the Debian packages that it needs.
PYTHON := /usr/bin/python3
CORES := $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 6

# $(call build,preset,targets)
build = { test -f build/$(1)/build.ninja || cmake --preset $(1) --log-level=WARNING; } && \
	cmake --build build/$(1) $(if $(2),--target $(2)) -- -l $$(( 2 * $(CORES) ))

.PHONY: firmware run test unit system peers bench fuzz fuzz-all lint screens clean prerequisites

firmware: prerequisites
	@$(call build,release,host_tools)
	@$(call build,uefi,firmware)

run: firmware
	@$(PYTHON) tools/launch.py --firmware build/firmware --state build/machine \
		$(if $(DISK),--disk '$(DISK)') $(if $(USB),--usb '$(USB)')

test: unit system peers

# T=engine picks one folder of tests/unit, and F='Suite.*' some of its tests.
unit: prerequisites
	@$(call build,host,$(if $(T),$(T)_test))
	@$(if $(T),build/host/tests/$(T)_test $(if $(F),--gtest_filter='$(F)'),\
		ctest --test-dir build/host --parallel $(CORES) --output-on-failure --no-tests=error)

# K=expression picks tests by name, as pytest's -k does.
system: firmware
	@$(call build,uefi)
	@$(PYTHON) -m pytest tests/system -q -m 'not stock_servers' $(if $(K),-k '$(K)',-n $(CORES))

# The internet update against Debian's own servers, apart because its guests wait as a person does.
peers: firmware
	@$(call build,uefi)
	@$(PYTHON) -m pytest tests/system -q -m stock_servers --basetemp=build/system/peers \
		$(if $(K),-k '$(K)') -n $(CORES)

# The host's figures, then the firmware's, from the image in QEMU.
bench: firmware
	@$(call build,release,foyer_bench)
	@$(call build,uefi)
	@build/release/tests/foyer_bench
	@$(PYTHON) tests/bench/firmware_bench.py

# T=name picks one fuzzer; each runs for FUZZ_SECONDS.
fuzz: prerequisites
	@$(call build,fuzz,$(if $(T),$(T)_fuzzer,fuzzers))
	@tools/fuzz.sh $(FUZZ_SECONDS) 1 $(T)

# Every fuzzer for T minutes (default 1), FUZZ_JOBS at a time; N='a b' picks some. Ends with a table of them all.
fuzz-all: prerequisites
	@$(call build,fuzz,$(if $(N),$(N:%=%_fuzzer),fuzzers))
	@tools/fuzz.sh $$(( 60 * $(or $(T),1) )) $(FUZZ_JOBS) $(N)

# Needs only the host build: clang-tidy reads its compile database.
lint: prerequisites
	@$(call build,host,generated_sources)
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
	@git ls-files '*.py' | xargs flake8
	@run-clang-tidy -quiet -p build/host '$(CURDIR)/(platform|engine|post_boot|toolkit|frontend|update|driver)/'

# The README's screenshots, taken from the firmware.
screens: firmware
	@$(call build,uefi)
	@$(PYTHON) tests/system/make_screens.py docs/screens

clean:
	rm -rf build/host build/release build/fuzz build/uefi build/firmware

prerequisites:
	@tools/install_packages.sh
	@tools/fetch_sources.sh build/third_party
