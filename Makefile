# Thin front over CMake (./run and ./test first set up what is missing): `make`,
# `make run`, `make test`, `make install PREFIX=...`,
# `make uninstall PREFIX=...`, `make sanitize`.
BUILD   ?= build
LEAGUE  ?= $(CURDIR)/league
PREFIX  ?= /usr/local
# make -jN builds and tests N at a time; without a number, as many as there
# are processors. Read when a recipe runs, where make has put -jN into
# MAKEFLAGS.
NPROC   := $(shell nproc 2>/dev/null || echo 2)
JOBS    ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(NPROC))

.PHONY: all build run test install uninstall bench fuzz sanitize clean format

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p "$(LEAGUE)"
	cd "$(LEAGUE)" && exec "$(CURDIR)/$(BUILD)/bin/Scorbox1"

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
# runs only their seed corpora): the course file reader, the key parser,
# fairlog's CSV import (its dry run) and the round file reader. FUZZ_SECONDS
# sets how long each runs.
FUZZ_BUILD   ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS    = -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I.
FUZZ_COURSE   = tests/course/fuzz/course_reader_fuzz.cpp records/course_stats.cpp system/files.cpp \
                text/numform.cpp text/numtext.cpp
FUZZ_KEYS     = tests/unit/fuzz/key_parser_fuzz.cpp terminal/key_parser.cpp terminal/charset.cpp \
                text/cp437.cpp text/text.cpp
FUZZ_IMPORT   = tests/cli/fuzz/import_fuzz.cpp cli/import.cpp cli/csv_io.cpp handicap/golfer_values.cpp \
                handicap/handicap.cpp handicap/score_entry.cpp records/score_slots.cpp records/golfer_record.cpp \
                records/course_stats.cpp system/files.cpp $(wildcard text/*.cpp) -lcsv
FUZZ_ROUND    = tests/round_data/fuzz/round_file_fuzz.cpp round_data/round.cpp round_data/round_results.cpp \
                records/score_date.cpp handicap/score_rule.cpp system/files.cpp $(wildcard text/*.cpp)

# One fuzz target: its name, its sources (and libraries), its seed corpus.
# What it finds goes into $(FUZZ_BUILD)/NAME-corpus.
define FUZZ_RUN
	mkdir -p $(FUZZ_BUILD)/$(1)-corpus
	clang++ $(FUZZ_FLAGS) $(2) -o $(FUZZ_BUILD)/$(1)_fuzz
	$(FUZZ_BUILD)/$(1)_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 $(FUZZ_BUILD)/$(1)-corpus $(3)

endef

fuzz:
	@command -v clang++ >/dev/null 2>&1 || { apt-get update && apt-get install -y clang; }
	$(call FUZZ_RUN,course_reader,$(FUZZ_COURSE),tests/course/fuzz/corpus/course)
	$(call FUZZ_RUN,key_parser,$(FUZZ_KEYS),tests/unit/fuzz/corpus/keys)
	$(call FUZZ_RUN,import,$(FUZZ_IMPORT),tests/cli/fuzz/corpus/import)
	$(call FUZZ_RUN,round_file,$(FUZZ_ROUND),tests/round_data/fuzz/corpus/round)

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
# -Wno-unknown-warning-option because clang does not know GCC's -Wno-restrict.
# LeakSanitizer stops the process's threads with ptrace; that works here.
# Where ptrace is refused it ends every program with a fatal error instead,
# and detect_leaks=0 is then the way out.
SAN_BUILD ?= $(BUILD)-sanitize
SAN_LOGS   = $(abspath $(SAN_BUILD))/sanitizer-logs
SAN_FLAGS  = -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all \
             -Wno-unknown-warning-option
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
