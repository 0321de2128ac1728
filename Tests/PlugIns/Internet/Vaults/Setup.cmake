set(test_needs JQInternetActions Curl.Backend)
set(test_options LINKS JQInternetActions)
