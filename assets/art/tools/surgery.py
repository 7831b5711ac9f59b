def sprite(part, w, h):
    return None


def patient(name, w, h):
    return None
