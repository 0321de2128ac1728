set(test_needs JQInternetActions Mime.Backend JavaScript.Backend)
