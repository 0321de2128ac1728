list(APPEND test_needs Sample.Backend)
