set(test_needs orvanta data JavaScript.Backend SampleActions)
