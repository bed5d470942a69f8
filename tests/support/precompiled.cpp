// The object whose compilation precompiles the headers that the test
// programs share (tests/support/CMakeLists.txt); it holds no code.
