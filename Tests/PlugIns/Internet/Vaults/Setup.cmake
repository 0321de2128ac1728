set(test_needs JQInternetActions Curl.Backend)
