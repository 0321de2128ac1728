list(APPEND test_needs orvanta data SamplePackage)
