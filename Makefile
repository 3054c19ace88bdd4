# make run   — install what is missing, build, start the application
# make test  — install what is missing, build, run every test suite, the formatters and linters
BUILD ?= build
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD)/zevozad-tolmar

.PHONY: all deps build frontend resources host run test test-host test-frontend test-tools \
        test-resources lint format e2e bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps resources frontend host

resources:
	@bash resources/build.sh

frontend:
	@cd frontend && npm run --silent build

host:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-app.sh $(PROGRAM)

test: build
	@scripts/run-tests.sh $(BUILD)

e2e: build
	@scripts/run-e2e.sh $(BUILD)

lint:
	@scripts/lint.sh

format:
	@find host bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i
	@cd frontend && npx prettier --write . >/dev/null

bench: build
	@cat bench/README.md

clean:
	rm -rf $(BUILD) frontend/dist
