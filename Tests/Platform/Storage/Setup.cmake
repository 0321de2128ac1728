set(test_needs SampleServer)
