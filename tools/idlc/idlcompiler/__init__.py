"""The interface compiler: reads interface definitions and writes C++ headers and tables."""
