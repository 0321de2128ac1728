set(test_needs JQInternetActions JavaScript.Backend orvanta)
set(test_options LINKS JQInternetActions)
