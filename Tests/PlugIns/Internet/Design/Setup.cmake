set(test_options WIDGETS LINKS TestWidgets JQInternetActions)
set(test_needs JQInternetActions JQInternetActions.Design data)
