set(test_needs JQInternetActions)
set(test_options LINKS JQInternetActions)
