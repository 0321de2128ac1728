set(test_needs JavaScript.Backend SampleServer)
