set(test_needs JavaScript.Backend SampleServer JQFile)
