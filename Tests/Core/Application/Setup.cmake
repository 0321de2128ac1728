list(APPEND test_needs SamplePackage Sample.Backend)
