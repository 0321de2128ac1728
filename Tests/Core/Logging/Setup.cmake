set(test_needs data)
