// The resources themselves are compiled in by rcc; this file only gives the library a body.
namespace sl_resources {
int anchor = 0;
}
