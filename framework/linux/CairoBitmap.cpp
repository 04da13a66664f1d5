// The bitmap's platform side: a Cairo ARGB32 image surface and a context drawing into it.
#include <cairo.h>

#include "framework/Bitmap.h"

CJelBmp::~CJelBmp() {
    Release();
}

bool CJelBmp::Create(int width, int height) {
    Release();
    if (width < 0 || height < 0)
        return false;
    // Cairo refuses sizes beyond 32767 pixels and reports a failed allocation as an error
    // surface; both leave the bitmap empty.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* context = cairo_create(surface);
    cairo_surface_destroy(surface); // the context keeps its own reference
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return false;
    }
    m_context = context;
    m_width = width;
    m_height = height;
    m_rowBytes = cairo_image_surface_get_stride(surface);
    return true;
}

void CJelBmp::Release() {
    if (m_context)
        cairo_destroy(m_context);
    m_context = nullptr;
    m_width = 0;
    m_height = 0;
    m_rowBytes = 0;
}

unsigned char* CJelBmp::GetData() {
    if (!m_context || IsEmpty())
        return nullptr;
    cairo_surface_t* surface = cairo_get_target(m_context);
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}

void CJelBmp::EndAccess() {
    if (m_context)
        cairo_surface_mark_dirty(cairo_get_target(m_context));
}
