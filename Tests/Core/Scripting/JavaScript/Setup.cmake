set(test_needs JavaScript.Backend orvanta)
set(test_options USES javascriptcoregtk-4.1)
