set(test_needs JQInternetActions)
