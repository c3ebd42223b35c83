# The two everyday commands: `make run` and `make test`.
BUILD ?= build
DATA  ?= data
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_DEV_WARNINGS=ON

.PHONY: all build run test clean fuzz bench

all: build

$(BUILD)/CMakeCache.txt:
	@bash tools/setup-deps.sh
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the program and its help table (HELP.DBF / HELP.DBT, written
# by the build from data-src/help.txt), not the tests and benchmarks. The
# help table is copied into the data directory when it is missing there or
# older than the build's; its index is then built afresh.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target vantor vantor_help
	mkdir -p "$(DATA)"
	@for f in HELP.DBF HELP.DBT; do \
	  if [ ! -e "$(DATA)/$$f" ] || [ "$(BUILD)/help/$$f" -nt "$(DATA)/$$f" ]; then \
	    cp "$(BUILD)/help/$$f" "$(DATA)/$$f" && rm -f "$(DATA)/HELP.NTX"; \
	  fi; \
	done
	cd "$(DATA)" && "$(abspath $(BUILD))/bin/vantor"

test: build
	@bash tests/interop/setup.sh
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

# libFuzzer targets, built with clang in their own tree and run in turn for
# FUZZ_SECONDS each; findings land in $(FUZZ_BUILD)/findings.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_FUZZ=ON -DVANTOR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/findings
	@set -e; for f in $$(find $(FUZZ_BUILD)/src -type f -name '*_fuzz' -perm -u+x | sort); do \
	  name=$$(basename $$f); mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$name- $(FUZZ_BUILD)/corpus/$$name; \
	done

clean:
	rm -rf $(BUILD)

# Style: `make format` rewrites the C++ sources after .clang-format,
# `make lint` checks that they follow it and runs clang-tidy (.clang-tidy)
# over every file the build compiles; `make tidy-fix` applies its fixes.
.PHONY: format format-check tidy tidy-fix lint
format:
	@bash tools/format.sh --fix
format-check:
	@bash tools/format.sh
tidy: build
	@bash tools/tidy.sh $(BUILD) $(JOBS)
tidy-fix: build
	@bash tools/tidy.sh $(BUILD) $(JOBS) --fix
lint: format-check tidy

# The whole suite built with the address and undefined-behaviour
# sanitizers, in its own tree.
ASAN_BUILD ?= build-asan
ASAN_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_DEV_WARNINGS=ON \
  -DVANTOR_SANITIZE=ON -DVANTOR_BENCH=OFF \
  $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
.PHONY: test-asan
test-asan:
	@[ -e $(ASAN_BUILD)/CMakeCache.txt ] || { bash tools/setup-deps.sh; cmake -S . -B $(ASAN_BUILD) $(ASAN_CMAKE_FLAGS); }
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	@bash tests/interop/setup.sh
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(abspath tools/lsan.supp):print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Installs vantor, vantor-dbf, vantor-keys, their manual pages and the help
# table under PREFIX (bin/, share/man/man1/, share/vantor/).
PREFIX ?= /usr/local
.PHONY: install
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"
