set(test_options LINKS JQInternetActions)
set(test_needs JQInternetActions Curl.Backend orvanta)
