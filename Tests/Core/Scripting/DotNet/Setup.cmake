set(test_needs orvanta data JavaScript.Backend Mono.Backend Python.Backend)
