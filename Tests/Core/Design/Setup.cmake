set(test_options WIDGETS LINKS TestWidgets)
