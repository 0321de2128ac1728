set(test_needs data orvanta Secrets.Backend)
