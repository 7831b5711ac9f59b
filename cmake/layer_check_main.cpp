// The entry point of the layer checks (cmake/LayerCheck.cmake): they are linked, never run.
int main() { return 0; }
