set(test_needs JQFile)
