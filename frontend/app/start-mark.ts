// The first statement of the front end: marks when its scripts began to run (start-up benchmark).
performance.mark("tolmar-main");
