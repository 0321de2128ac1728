set(test_needs data Python.Backend)
