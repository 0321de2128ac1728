list(APPEND test_needs SamplePackage)
