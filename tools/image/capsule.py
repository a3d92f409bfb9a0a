"""Signed capsules, as board/flash/signed_capsule.cpp checks them."""

import os
import struct
import uuid

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import padding, rsa

from . import ImageError

KEY_BITS = 3072
PUBLIC_EXPONENT = 65537

_CAPSULE_GUID = uuid.UUID("4a3ca68b-7723-48fb-803d-578cc1fec44d")
_HEADER = struct.Struct("<16sIIIH2x")  # GUID, header size, flags, capsule size, image offset.
_MODEL_SIZE = 64
IMAGE_OFFSET = _HEADER.size + _MODEL_SIZE + KEY_BITS // 8


def new_key():
    return rsa.generate_private_key(PUBLIC_EXPONENT, KEY_BITS)


def save_key(key, path):
    pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption())
    with open(path, "xb", opener=lambda name, flags: os.open(name, flags, 0o600)) as file:
        file.write(pem)


def load_key(path):
    """The private or public key in a PEM file."""
    pem = path.read_bytes()
    try:
        private = b"PRIVATE KEY" in pem
        return serialization.load_pem_private_key(pem, None) if private else serialization.load_pem_public_key(pem)
    except (ValueError, TypeError) as error:
        raise ImageError(f"{path} holds no key that can be read without a password") from error


def modulus(key):
    public = key.public_key() if hasattr(key, "public_key") else key
    if not isinstance(public, rsa.RSAPublicKey) or (public.key_size, public.public_numbers().e) != (KEY_BITS, PUBLIC_EXPONENT):
        raise ImageError(f"the key must be RSA-{KEY_BITS} with the exponent {PUBLIC_EXPONENT}")
    return public.public_numbers().n.to_bytes(KEY_BITS // 8, "big")


def sign(image, model, key):
    modulus(key)
    if not isinstance(key, rsa.RSAPrivateKey):
        raise ImageError("signing needs the private key")
    if len(model) >= _MODEL_SIZE or not model.isascii():
        raise ImageError(f"the model must be ASCII and shorter than {_MODEL_SIZE} characters")
    head = _HEADER.pack(_CAPSULE_GUID.bytes_le, _HEADER.size, 0, IMAGE_OFFSET + len(image), IMAGE_OFFSET)
    head += model.encode().ljust(_MODEL_SIZE, b"\0")
    return head + key.sign(head + image, padding.PKCS1v15(), hashes.SHA256()) + image
