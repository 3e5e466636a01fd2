/*
 * Copies a window's pixels into an SFML image over an X connection opened for this one call. The
 * image stays empty when the window's size or its pixels can't be had.
 */
#include "support/Display.h"

// Xlib's macros clash with GoogleTest's names, so it gets a file of its own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

sf::Image TakeScreenshot(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    // Xlib's default handler ends the process on an error, such as a window that has just closed.
    const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    sf::Image image;
    XWindowAttributes attributes = {};
    XGetWindowAttributes(display, window, &attributes);
    const sf::Vector2u size(sf::Vector2i(attributes.width, attributes.height));
    if (XImage* pixels = size.x != 0 ? XGetImage(display, window, 0, 0, size.x, size.y, AllPlanes, ZPixmap) : nullptr)
    {
        image.create(size.x, size.y);
        for (unsigned y = 0; y < size.y; ++y)
        {
            for (unsigned x = 0; x < size.x; ++x)
            {
                const unsigned long rgb = XGetPixel(pixels, static_cast<int>(x), static_cast<int>(y));
                // Opaque alpha goes into the low byte: 0x102030 becomes 0x102030FF.
                image.setPixel(x, y, sf::Color(static_cast<sf::Uint32>(rgb << 8 | 0xFF)));
            }
        }
        XDestroyImage(pixels);
    }

    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return image;
}
