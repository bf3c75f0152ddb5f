# Shortcuts for tools/dev.sh, which is the real entry point (it works before make is installed).
.PHONY: run test asan tsan bench format
run:
	tools/dev.sh run
test:
	tools/dev.sh test
asan:
	tools/dev.sh asan
tsan:
	tools/dev.sh tsan
bench:
	tools/dev.sh bench
format:
	tools/checks/format.sh --fix
