set(test_needs Curl.Backend)
