N
x 1
