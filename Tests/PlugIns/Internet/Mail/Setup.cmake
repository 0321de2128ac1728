set(test_options LINKS JQInternetActions)
set(test_needs JQInternetActions Mime.Backend JavaScript.Backend orvanta)
