set(test_needs JQFile orvanta)
