set(test_needs data orvanta JavaScript.Backend Secrets.Backend)
