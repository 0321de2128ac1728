set(test_needs data installation)
