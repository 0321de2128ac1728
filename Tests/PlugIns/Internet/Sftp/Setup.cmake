set(test_needs JQInternetActions Ssh.Backend orvanta)
