list(APPEND test_needs installation SamplePackage Sample.Backend)
