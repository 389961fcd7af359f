# Thin front over CMake (./run and ./test first set up what is missing): `make`,
# `make run`, `make demo`, `make test`, `make install PREFIX=...`,
# `make uninstall PREFIX=...`, `make sanitize`.
BUILD   ?= build
LEAGUE  ?= $(CURDIR)/league
DEMO    ?= $(CURDIR)/demo
PREFIX  ?= /usr/local
# make -jN builds and tests N at a time; without a number, as many as there
# are processors. Read when a recipe runs, where make has put -jN into
# MAKEFLAGS.
NPROC   := $(shell nproc 2>/dev/null || echo 2)
JOBS    ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(NPROC))

.PHONY: all build programs run demo test install uninstall bench fuzz sanitize clean format

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The programs and fairlog alone, for make run: no test is built before the menu.
programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target fairlog_programs

run: programs
	mkdir -p "$(LEAGUE)"
	cd "$(LEAGUE)" && exec "$(CURDIR)/$(BUILD)/bin/Scorbox1"

# Scorbox1 in the demonstration league, made by fairlog demo when the folder
# is not there yet, and kept as it was left after that.
demo: programs
	[ -d "$(DEMO)" ] || "$(CURDIR)/$(BUILD)/bin/fairlog" demo "$(DEMO)"
	cd "$(DEMO)" && exec "$(CURDIR)/$(BUILD)/bin/Scorbox1"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes from PREFIX the programs and manual pages that `make install` put there.
uninstall: $(BUILD)/CMakeCache.txt
	cmake -DPREFIX="$(PREFIX)" -P $(BUILD)/uninstall.cmake

bench: build
	$(BUILD)/bin/fairlog_bench
	$(BUILD)/bin/fairlog_idle_bench $(BUILD)/bin/Scorbox1
	$(BUILD)/bin/fairlog_print_bench

# The readers of outside bytes under libFuzzer, apart from `make test` (which
# runs only their seed corpora): the fuzz targets that tests/CMakeLists.txt
# names, built by clang++ over the libraries in a build folder of their own,
# each run for FUZZ_SECONDS, its inputs up to the longest the list gives
# (4096 bytes unless it says). What a run finds goes into
# $(FUZZ_BUILD)/NAME-corpus.
FUZZ_BUILD   ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS    = -g -O1 -fsanitize=fuzzer-no-link,address,undefined
FUZZ_LINK     = -fsanitize=address,undefined

fuzz:
	@command -v clang++ >/dev/null 2>&1 || { apt-get update && apt-get install -y clang; }
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Fuzz -DFAIRLOG_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS_FUZZ="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS_FUZZ="$(FUZZ_LINK)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fairlog_fuzz_targets
	@while read -r name corpus max_len; do \
	  mkdir -p "$(FUZZ_BUILD)/$$name-corpus" && \
	  echo "fuzz $$name for $(FUZZ_SECONDS) s over $$corpus" && \
	  "$(FUZZ_BUILD)/bin/fuzz_$$name" -max_total_time=$(FUZZ_SECONDS) -max_len=$${max_len:-4096} \
	    "$(FUZZ_BUILD)/$$name-corpus" "$$corpus" || exit 1; \
	done < $(FUZZ_BUILD)/fuzz_targets.txt

# The whole suite once more, alone, under AddressSanitizer (with
# LeakSanitizer) and UndefinedBehaviorSanitizer, built by clang++ in a folder
# of its own so that the Release build in $(BUILD) keeps its flags.
# Reports go to files, not to stderr: the programs run full-screen in tmux,
# where stderr is the pane and vanishes with it. The variables are exported
# before the first tmux server starts, and tmux hands its environment to every
# pane, so the programs under test report there too. In the combined runtime
# the common flags of UBSAN_OPTIONS override those of ASAN_OPTIONS, so one
# log_path serves both; log_exe_name puts the program's name in each file
# name (report.Scorbox1.<pid>). The run fails when ctest fails or when any
# report was written.
# A build type of its own: -O1 keeps the stacks readable and the run quick.
# LeakSanitizer stops the process's threads with ptrace; that works here.
# Where ptrace is refused it ends every program with a fatal error instead,
# and detect_leaks=0 is then the way out.
SAN_BUILD ?= $(BUILD)-sanitize
SAN_LOGS   = $(abspath $(SAN_BUILD))/sanitizer-logs
SAN_FLAGS  = -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all
SAN_LINK   = -fsanitize=address,undefined
SAN_COMMON = log_path=$(SAN_LOGS)/report:log_exe_name=1
SAN_ASAN   = $(SAN_COMMON):detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
SAN_UBSAN  = $(SAN_COMMON):print_stacktrace=1

sanitize:
	@command -v clang++ >/dev/null 2>&1 || { apt-get update && apt-get install -y clang; }
	@echo 'int main() {}' | clang++ -x c++ -fsanitize=address,undefined -o /dev/null - 2>/dev/null || \
	  { apt-get update && apt-get install -y libclang-rt-$$(clang++ -dumpversion | cut -d. -f1)-dev; }
	cmake -S . -B $(SAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize \
	  -DCMAKE_CXX_FLAGS_SANITIZE="$(SAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$(SAN_LINK)"
	@rm -rf "$(SAN_LOGS)" && mkdir -p "$(SAN_LOGS)"
	@export ASAN_OPTIONS='$(SAN_ASAN)' UBSAN_OPTIONS='$(SAN_UBSAN)'; status=0; \
	cmake --build $(SAN_BUILD) -j $(JOBS) && \
	  { cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS); } || status=1; \
	for f in "$(SAN_LOGS)"/*; do \
	  [ -e "$$f" ] || continue; status=1; echo "==== sanitizer report $$f"; cat "$$f"; \
	done; \
	if [ $$status -eq 0 ]; then echo "sanitize: no failures, no sanitizer reports"; \
	else echo "sanitize: FAILED (reports, if any, in $(SAN_LOGS))"; fi; \
	exit $$status

clean:
	rm -rf $(BUILD)

# Lays every C++ file out as .clang-format says; make test checks it.
format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
