// The object that carries the test suites' precompiled headers; it has no code of its own.
