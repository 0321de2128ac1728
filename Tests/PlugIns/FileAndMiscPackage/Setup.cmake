set(test_needs JQFile.Design data)
