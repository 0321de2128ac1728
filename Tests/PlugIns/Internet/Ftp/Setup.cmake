set(test_needs JQInternetActions JavaScript.Backend)
set(test_options LINKS JQInternetActions)
