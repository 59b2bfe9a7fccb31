// Front-end library; filled as the front-end grows.
namespace app {
int AppLibraryAnchor() { return 0; }
}  // namespace app
