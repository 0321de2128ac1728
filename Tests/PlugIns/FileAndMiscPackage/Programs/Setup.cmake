set(test_needs JQFile JavaScript.Backend orvanta)
